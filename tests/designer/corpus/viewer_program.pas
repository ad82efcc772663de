program viewer;

{$mode objfpc}{$H+}

uses
  {$IFDEF UNIX}
  cthreads,
  {$ENDIF}
  SysUtils, Classes, zvl_base, zvl_main, picturebox,
  {%units 'Auto-generated GUI code'}
  zvl_form
  {%endunits}
  ;

type

  TViewerForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: ViewerForm}
    imgPicture: TPictureBox;
    {@LMX_HEAD_END: ViewerForm}
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}

{@LMX_NEWFORM_IMPL}


procedure TViewerForm.AfterCreate;
begin
  {%region 'Auto-generated GUI code' -fold}
  {@LMX_BODY_BEGIN: ViewerForm}
  Name := 'ViewerForm';
  SetPosition(0, 0, 1024, 768);
  WindowTitle := 'Viewer';
  IconName := '';
  BackGroundColor := $80000001;

  imgPicture := TPictureBox.Create(self);
  with imgPicture do
  begin
    Name := 'imgPicture';
    SetPosition(0, 0, 1024, 768);
    Anchors := [anLeft,anRight,anTop,anBottom];
  end;

  {@LMX_BODY_END: ViewerForm}
  {%endregion}
end;

procedure MainProc;
var
  frm: TViewerForm;
begin
  zvlApplication.Initialize;
  try
    zvlApplication.CreateForm(TViewerForm, frm);
    zvlApplication.MainForm := frm;
    frm.Show;
    zvlApplication.Run;
  finally
    frm.Free;
  end;
end;

begin
  MainProc;
end.
