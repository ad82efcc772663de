unit invoice;

{$mode objfpc}{$H+}

interface

uses
  SysUtils, zvl_base, zvl_main, zvl_form, zvl_edit, zvl_grid, zvl_button;

type
  TInvoiceForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: InvoiceForm}
    grdLines: TzvlStringGrid;
    btnPrint: TzvlButton;
    {@LMX_HEAD_END: InvoiceForm}
  public
    procedure AfterCreate; override;
  end;

  TCustomerForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: CustomerForm}
    edtName: TzvlEdit;
    {@LMX_HEAD_END: CustomerForm}
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

implementation

{@LMX_NEWFORM_IMPL}

procedure TInvoiceForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: InvoiceForm}
  Name := 'InvoiceForm';
  SetPosition(50, 50, 800, 600);
  WindowTitle := 'Invoice';
  IconName := '';
  BackGroundColor := $80000001;

  grdLines := TzvlStringGrid.Create(self);
  with grdLines do
  begin
    Name := 'grdLines';
    SetPosition(8, 8, 784, 540);
    Anchors := [anLeft,anRight,anTop,anBottom];
  end;

  btnPrint := TzvlButton.Create(self);
  with btnPrint do
  begin
    Name := 'btnPrint';
    SetPosition(712, 560, 80, 28);
    Anchors := [anRight,anBottom];
    Text := 'Print';
  end;

  {@LMX_BODY_END: InvoiceForm}
end;

procedure TCustomerForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: CustomerForm}
  Name := 'CustomerForm';
  SetPosition(80, 80, 400, 90);
  WindowTitle := 'Customer';
  IconName := '';
  BackGroundColor := $80000001;

  edtName := TzvlEdit.Create(self);
  with edtName do
  begin
    Name := 'edtName';
    SetPosition(8, 8, 384, 24);
    Text := '';
  end;

  {@LMX_BODY_END: CustomerForm}
end;

end.
